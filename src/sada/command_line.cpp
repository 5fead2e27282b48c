/*
 * Declares the tool's five subcommands with CLI11, parses the arguments and passes the chosen
 * command its options. The subcommands write into shared local variables, and the branch of the
 * parsed command then checks the values it needs. Most of these checks are made here and not by
 * CLI11, so that the messages can be Czech sentences naming the command or the permitted range.
 * Errors from CLI11 and from these checks end in the handlers at the bottom, which add the help
 * hint and return the usage status.
 */
#include "sada/command_line.h"

#include "random/random.h"
#include "sada/check_command.h"
#include "sada/convert_command.h"
#include "sada/deal_command.h"
#include "sada/exit_status.h"
#include "sada/game_command.h"
#include "sada/output_formats.h"
#include "sada/picture_command.h"
#include "sada/progress_bar.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <sstream>
#include <thread>

#ifndef TILVARD_SADA_VERSION
#error "TILVARD_SADA_VERSION must give the version"
#endif

namespace tilvard::sada {
namespace {

// The help texts of both --meritko options spell out this limit by hand, so they must change with
// it.
constexpr int kMaxScale = 16;
// More workers than cores only wait for each other; the cap keeps a typing error from asking
// for a million threads.
constexpr int kMaxThreads = 256;
// Begins with a space because it is appended directly to a message.
constexpr const char* kHelpHint = " (napoveda: tilvard-sada --help)";

// A type of its own, because the commands run inside the same try block: catching
// std::runtime_error there would report their failures as wrong usage.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The option names a CLI11 message mentions: words that begin with "--", or "-" and a letter
// (not a negative number given as a value).
std::string optionsIn(const std::string& message) {
    // The result starts with ": " so that the caller can append it to a sentence, and is empty
    // when no option is named. From "--seed: -5" it makes ": --seed", since -5 has a digit after
    // the dash; two names are joined as ": --a, --b".
    std::istringstream words(message);
    std::string word;
    std::string found;
    while (words >> word) {
        word.erase(
            std::remove_if(word.begin(), word.end(), [](char c) { return c == ',' || c == ':'; }),
            word.end());
        // The length is tested first: a word may be empty after the erasing, and a lone "-" has no
        // second character. The cast is needed because isalpha is undefined for negative char
        // values.
        const bool optionName =
            word.size() > 1 && word.front() == '-' &&
            (word[1] == '-' || std::isalpha(static_cast<unsigned char>(word[1])));
        if (optionName) {
            found += (found.empty() ? ": " : ", ") + word;
        }
    }
    return found;
}

// CLI11's own messages are English; the tool speaks Czech, so each kind of error gets its own
// sentence with the names and values the message carries.
std::string czechMessage(const CLI::ParseError& error) {
    // The class of the error chooses the sentence, and only names or values are taken over from
    // the English text.
    const std::string message = error.what();
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
        // Keeps what follows the first ": ", so "The following argument was not expected: abc"
        // ends as "Neocekavany argument: abc".
        const std::size_t colon = message.find(": ");
        return "Neocekavany argument" +
               (colon == std::string::npos ? std::string() : ": " + message.substr(colon + 2));
    }
    if (dynamic_cast<const CLI::ConversionError*>(&error) != nullptr ||
        dynamic_cast<const CLI::ValidationError*>(&error) != nullptr) {
        return "Neplatna hodnota volby" + optionsIn(message);
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
        return "Chybi hodnota volby nebo je jich prilis mnoho" + optionsIn(message);
    }
    if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
        return "Chybi povinny argument" + optionsIn(message);
    }
    // Any other kind of parse error gets this general sentence, without the English text.
    return "Chybne pouziti";
}

// Must run before the subcommands are added: each takes over the app's formatter and option
// defaults at the moment it is created.
void setCzechLabels(CLI::App& app) {
    const auto formatter = app.get_formatter();
    formatter->label("Usage", "Pouziti");
    formatter->label("OPTIONS", "VOLBY");
    formatter->label("SUBCOMMAND", "PRIKAZ");
    formatter->label("SUBCOMMANDS", "PRIKAZY");
    formatter->label("Positionals", "Argumenty");
    formatter->label("REQUIRED", "POVINNE");
    formatter->label("TEXT", "TEXT");
    formatter->label("INT", "CISLO");
    formatter->label("UINT", "CISLO");
    formatter->label("Needs", "Vyzaduje");
    formatter->label("Excludes", "Vylucuje");
    formatter->column_width(28);
    app.option_defaults()->group("Volby");
}

// Without a given seed the process generator is seeded and its state read back, so the run has a
// definite number that can be reported and passed to --seed later. The optional keeps a given 0
// apart from no seed at all.
std::uint32_t generatorSeed(const std::optional<std::uint32_t>& given) {
    if (given) {
        return *given;
    }
    // As the generator job seeds its window's generator.
    random::seedRandom();
    return random::randomState();
}

// The SOUBOR arguments of these commands are not marked as required for CLI11, so an empty list
// gets this far and the message can name the command.
void requireFiles(const std::vector<std::string>& files, const char* command) {
    if (files.empty()) {
        throw UsageError(std::string("Prikaz ") + command + ": chybi soubory s rozlozenim");
    }
}

// Both ends are allowed: 1 and 16 pass, 0 and 17 throw.
void requireScale(int scale) {
    if (scale < 1 || scale > kMaxScale) {
        throw UsageError("Meritko musi byt cele cislo 1 az " + std::to_string(kMaxScale));
    }
}

std::vector<std::filesystem::path> pathsOf(const std::vector<std::string>& files) {
    return {files.begin(), files.end()};
}

// Built from the table of formats, so the help text and both error messages follow a change to
// that table.
std::string formatNames() {
    std::string names;
    for (const OutputFormat& format : outputFormats()) {
        names += (names.empty() ? "" : ", ") + format.name;
    }
    return names;
}

} // namespace

int runCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                   std::ostream& err) {
    CLI::App app{"Davkova prace s rozlozenimi kostek Mah Jongg: kontrola, prevod mezi formaty, "
                 "rozdani tvaru, obrazky a hratelne stranky.",
                 "tilvard-sada"};
    setCzechLabels(app);
    app.set_help_flag("-h,--help", "Vypise tuto napovedu a skonci");
    app.set_version_flag("--version", std::string("tilvard-sada, verze ") + TILVARD_SADA_VERSION,
                         "Vypise verzi a skonci");
    app.footer(kExitStatusHelp);

    // CLI11 keeps references to these variables and fills them during the parse, so they must
    // outlive it. One set serves several subcommands; `seed` stays empty unless --seed is given.
    std::vector<std::string> files;
    std::optional<std::uint32_t> seed;
    std::string output;
    bool overwrite = false;
    int scale = 1;

    CLI::App* check = app.add_subcommand("kontrola", "Zkontroluje rozlozeni v souborech");
    check->group("Prikazy");
    // The help text below repeats this default, so the two must change together.
    int plays = 250;
    bool json = false;
    std::string htmlFolder;
    check->add_option("SOUBOR", files, "Soubory s rozlozenim (libovolny format)")->type_name("");
    check->add_option("--hry", plays, "Pocet her nahodneho hrace, aspon 1 (vychozi 250)")
        ->type_name("N");
    check
        ->add_option("--seed", seed,
                     "Pocatecni stav generatoru, 0 az 4294967295 (vysledky se zopakuji)")
        ->type_name("N");
    check->add_flag("--json", json, "Jeden objekt JSON na radek za kazdy soubor");
    // hardware_concurrency may return 0 when the number is not known; the default is then 1.
    int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    check
        ->add_option("--vlakna", threads,
                     "Kolik souboru kontrolovat soucasne, 1 az " + std::to_string(kMaxThreads) +
                         " (vychozi pocet jader)")
        ->type_name("N");
    // Kept so that the count can later tell an --html with an empty value from a missing one.
    CLI::Option* html =
        check->add_option("--html", htmlFolder, "Zapise stranku s obrazky vsech rozlozeni")
            ->type_name("ADRESAR");
    check->add_flag("--prepsat", overwrite, "Nahradi drivejsi stranku v ADRESARI i s obrazky");
    check->add_option("--meritko", scale, "Zvetseni obrazku na strance (1 az 16)")->type_name("K");

    CLI::App* convert = app.add_subcommand("prevod", "Prevede rozlozeni do jineho formatu");
    convert->group("Prikazy");
    std::string format;
    convert->add_option("SOUBOR", files, "Soubory s rozlozenim")->type_name("");
    // Accepted as free text and looked up after the parse, so that the error can list the known
    // names.
    convert->add_option("--do", format, "Cilovy format: " + formatNames())->type_name("FORMAT");
    convert->add_option("-o,--output", output, "Vystupni adresar")->type_name("ADRESAR");
    convert->add_flag("--prepsat", overwrite, "Prepise existujici soubory");
    convert
        ->add_option("--seed", seed,
                     "Pocatecni stav generatoru pro hledani poradi, 0 az 4294967295")
        ->type_name("N");

    CLI::App* deal =
        app.add_subcommand("rozdej", "Rozda tvary kostek do souboru .mjo jako uloha generator");
    deal->group("Prikazy");
    std::string dealFile;
    // Takes a single file, and here CLI11 itself insists on it; its RequiredError is translated by
    // czechMessage.
    deal->add_option("SOUBOR", dealFile, "Soubor .mjo")->type_name("")->required();
    deal->add_option("--seed", seed,
                     "Pocatecni stav generatoru, 0 az 4294967295 (rozdani se zopakuje)")
        ->type_name("N");
    CLI::Option* dealOutput =
        deal->add_option("-o,--output", output, "Zapise vysledek sem misto prepsani souboru")
            ->type_name("SOUBOR");
    deal->add_flag("--prepsat", overwrite, "Prepise existujici vystupni soubor");

    CLI::App* picture = app.add_subcommand("obrazek", "Nakresli rozlozeni do obrazku PNG");
    picture->group("Prikazy");
    picture->add_option("SOUBOR", files, "Soubory s rozlozenim")->type_name("");
    picture->add_option("-o,--output", output, "Vystupni adresar")->type_name("ADRESAR");
    picture->add_option("--meritko", scale, "Zvetseni, cele cislo 1 az 16 (vychozi 1)")
        ->type_name("K");
    picture->add_flag("--prepsat", overwrite, "Prepise existujici obrazky");

    CLI::App* game = app.add_subcommand("hra", "Zapise hratelnou stranku HTML pro kazde rozlozeni");
    game->group("Prikazy");
    game->add_option("SOUBOR", files, "Soubory s rozlozenim (libovolny format)")->type_name("");
    game->add_option("-o,--output", output, "Vystupni adresar")->type_name("ADRESAR");
    game->add_option("--seed", seed,
                     "Pocatecni stav generatoru, 0 az 4294967295 (rozdani se zopakuje)")
        ->type_name("N");
    game->add_flag("--prepsat", overwrite, "Prepise existujici stranky");

    // The help flag that a subcommand copies from the app does not get the default group, so it is
    // placed here under the same heading as the other options.
    for (CLI::App* command : {check, convert, deal, picture, game}) {
        command->get_help_ptr()->group("Volby");
    }

    try {
        // This overload of parse takes the arguments from the back of the vector, so they must be
        // reversed: "kontrola", "a.mjo" goes in as "a.mjo", "kontrola".
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
        app.parse(reversed);
        // The app is not told to require a subcommand, so a command line without one parses
        // successfully and is refused here.
        if (app.get_subcommands().empty()) {
            throw UsageError("Chybi prikaz: kontrola, prevod, rozdej, obrazek nebo hra");
        }
        if (check->parsed()) {
            requireFiles(files, "kontrola");
            requireScale(scale);
            if (threads < 1 || threads > kMaxThreads) {
                throw UsageError("Pocet vlaken --vlakna musi byt 1 az " +
                                 std::to_string(kMaxThreads));
            }
            if (plays < 1) {
                throw UsageError("Pocet her --hry musi byt aspon 1");
            }
            // An empty folder means "no page" to runCheck, so an --html with an empty value would
            // otherwise drop the page without a word.
            if (html->count() > 0 && htmlFolder.empty()) {
                throw UsageError("Prikaz kontrola: --html chce adresar zpravy");
            }
            // Filled by position, so the order must match the fields of CheckOptions. Several
            // neighbours share a type, such as `json` and the progress flag, and a swap would
            // still compile.
            CheckOptions options{pathsOf(files),
                                 plays,
                                 generatorSeed(seed),
                                 json,
                                 ProgressBar::standardErrorIsTerminal(),
                                 htmlFolder,
                                 scale,
                                 overwrite,
                                 threads};
            return runCheck(options, out, err);
        }
        if (convert->parsed()) {
            requireFiles(files, "prevod");
            if (format.empty()) {
                throw UsageError("Prikaz prevod: chybi cilovy format --do (" + formatNames() + ")");
            }
            if (!outputFormatByName(format)) {
                throw UsageError("Neznamy cilovy format '" + format + "'; zname: " + formatNames());
            }
            if (output.empty()) {
                throw UsageError("Prikaz prevod: chybi vystupni adresar -o");
            }
            // Also filled by position. The seed is settled only here, after the checks, so a
            // refused command line does not touch the process generator.
            return runConvert({format, pathsOf(files), output, overwrite, generatorSeed(seed),
                               ProgressBar::standardErrorIsTerminal()},
                              out, err);
        }
        if (deal->parsed()) {
            // An empty -o (an unset variable in a script) must not turn into rewriting the
            // input in place.
            if (dealOutput->count() > 0 && output.empty()) {
                throw UsageError("Prikaz rozdej: -o chce vystupni soubor");
            }
            // Passes the optional seed as it is and not through generatorSeed, so runDeal can see
            // whether one was given.
            return runDeal({dealFile, seed, output, overwrite}, out, err);
        }
        if (game->parsed()) {
            requireFiles(files, "hra");
            if (output.empty()) {
                throw UsageError("Prikaz hra: chybi vystupni adresar -o");
            }
            return runGame({pathsOf(files), output, generatorSeed(seed), overwrite}, out, err);
        }
        // Reached only for obrazek, since the four branches above return. A new subcommand needs a
        // branch of its own before this point, or it would be run as obrazek.
        requireFiles(files, "obrazek");
        requireScale(scale);
        if (output.empty()) {
            throw UsageError("Prikaz obrazek: chybi vystupni adresar -o");
        }
        return runPictures(
            {pathsOf(files), output, scale, overwrite, ProgressBar::standardErrorIsTerminal()}, out,
            err);
    } catch (const CLI::Success& success) {
        // Help and version requests arrive as exceptions too. Success derives from ParseError, so
        // this handler must come first, or they would be reported as wrong usage; exit prints the
        // text and returns 0.
        return app.exit(success, out, err);
    } catch (const CLI::ParseError& error) {
        err << "tilvard-sada: " << czechMessage(error) << kHelpHint << '\n';
        return kExitUsage;
    } catch (const UsageError& error) {
        // Other exceptions thrown by a command match none of these handlers and go on to the
        // caller.
        err << "tilvard-sada: " << error.what() << kHelpHint << '\n';
        return kExitUsage;
    }
}

} // namespace tilvard::sada
