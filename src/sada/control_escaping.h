#pragma once

#include <streambuf>

namespace tilvard::sada {

// A stream buffer in front of another that passes every byte on but the control bytes, which
// it writes as \xNN: only the line break and the carriage return of the progress bar stay. A
// name or a text read from a file thus cannot send the terminal an escape sequence, whichever
// message of the tool carries it.
class ControlEscapingBuffer : public std::streambuf {
public:
    explicit ControlEscapingBuffer(std::streambuf* target) : target_(target) {}

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int sync() override;

private:
    bool put(char c);

    std::streambuf* target_;
};

} // namespace tilvard::sada
