/*
 * Holds the single help string that TForm1::keyDown passes to inform for F1.
 */
#include "editor/editor_texts.h"

// F1's help: every gesture and key of the editor, as they are built.
namespace tilvard::editor {

// The literals join into one string at compile time, so each line brings its own "\n", and a bare
// "\n" makes the empty line between sections. The text keeps to plain ASCII, Czech without its
// accents. A const at namespace scope stays local to its file unless an extern declaration comes
// first, so other files can link to it only through such a declaration.
const char* const kHelpText =
    "Mys:\n"
    "  klik - v rezimu + prida kostku, v rezimu - odebere kostku pod kurzorem\n"
    "  tazeni se stisknutym tlacitkem - posune celou aktualni vrstvu\n"
    "  dvojklik a tazeni nahoru nebo dolu - presune obsah vrstvy o vrstvu vys nebo niz\n"
    "  kolecko - posun pohledu nahoru a dolu, Shift+kolecko - doleva a doprava\n"
    "\n"
    "Klavesy:\n"
    "  Ctrl+O - nacist (>>), Ctrl+S - ulozit (<<), Ctrl+E - export do jineho formatu\n"
    "  1 az 7 - vybrat vrstvu, + a - - rezim pridavani a odebirani\n"
    "  Ctrl+Z - zpet, Ctrl+Shift+Z nebo Ctrl+Y - znovu\n"
    "  sipky - posun pohledu o policko, Home - vychozi pohled\n"
    "  Ctrl+Plus, Ctrl+Minus, Ctrl+0 - zvetsit, zmensit, puvodni velikost\n"
    "  F4 - cele rozlozeni v okne, co nejvetsi, ktere se vejde na obrazovku\n"
    "  F2 - plny pohled (kostky jako bloky) nebo obrysy, F3 - vyznacit volne kostky\n"
    "  Ctrl+N - nove rozlozeni, Ctrl+R - posledni otevrene a ulozene soubory\n"
    "  F1 - tato napoveda\n"
    "\n"
    "Okno lze zvetsit i maximalizovat, plocha roste po celych polickach.\n"
    "Stavovy radek ukazuje pocet kostek, kurzor, rezim, posun pohledu a zda lze\n"
    "rozlozeni vyresit; kostky, ktere brani reseni, jsou oramovany bile. Radek pod\n"
    "nim ukazuje soubor, neulozene zmeny a co posledni akce udelala.";

} // namespace tilvard::editor
