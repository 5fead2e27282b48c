// The baseline of the start-up benchmark: a program that does nothing (built to map the C
// library alone, as a C program does).
int main() {}
