/*
 * Reads layout files, measures each layout and reports the findings. runCheck hands the files to
 * worker threads, which call checkFile and put each result in the slot with the file's own index,
 * so the output follows the order of the arguments. The reporting starts once the workers have
 * been joined: JSON lines, then the messages on err, then the table, then the HTML page. A
 * RunStatus gathers what went wrong on the way and yields the exit status.
 */
#include "sada/check_command.h"

#include "formats/formats.h"
#include "sada/exit_status.h"
#include "sada/html_page.h"
#include "sada/progress_bar.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <stdexcept>
#include <thread>

namespace tilvard::sada {

// Ends in one of three ways: `skipped` set, `error` set, or `layouts` filled; the seed is recorded
// in each. Only the reading is guarded, so an exception from building or measuring leaves the
// function and reaches runCheck through the worker.
CheckedFile checkFile(const std::filesystem::path& file, int plays, std::uint32_t seed) {
    CheckedFile checked{file, {}, {}, {}, seed};
    std::vector<SourceLayout> layouts;
    try {
        layouts = readSourceLayouts(file);
    } catch (const formats::CompanionFile& companion) {
        checked.skipped = companion.what();
        return checked;
    } catch (const std::runtime_error& failure) {
        checked.error = failure.what();
        return checked;
    }
    // One model serves the file's layouts in turn, so each must be measured before the next is
    // built.
    layout::Model model;
    for (SourceLayout& source : layouts) {
        CheckedLayout layout;
        layout.warnings = source.report;
        for (std::string& line : buildSourceModel(source, model)) {
            layout.warnings.push_back(std::move(line));
        }
        // Made anew inside the loop; declared outside, it would start the second layout where the
        // first one's draws ended.
        random::Generator generator(seed);
        layout.figures = measureLayout(model, plays, generator);
        if (!layout.figures.mjoRefusal.empty()) {
            layout.warnings.insert(layout.warnings.begin(), layout.figures.mjoRefusal);
        }
        // Moved last, since the report and the model above are taken from `source`.
        layout.source = std::move(source);
        checked.layouts.push_back(std::move(layout));
    }
    return checked;
}

int runCheck(const CheckOptions& options, std::ostream& out, std::ostream& err) {
    RunStatus status;
    const std::size_t count = options.files.size();
    // Sized in advance, so each worker writes to an element of its own and no lock is needed.
    std::vector<CheckedFile> results(count);
    {
        ProgressBar progress(err, "kontrola", static_cast<int>(count), options.progress);
        // Every file is checked on its own model with its own generator, so the workers share
        // nothing but the index of the next file, and the results do not depend on which
        // worker took which file.
        std::atomic<std::size_t> next{0};
        // No more workers than files: a worker without a file would only start and stop.
        const std::size_t workers =
            std::clamp<std::size_t>(static_cast<std::size_t>(std::max(options.threads, 1)), 1,
                                    std::max<std::size_t>(count, 1));
        // One slot per worker: 8 threads and 3 files give 3 workers, and no files give 1, which
        // finds nothing to do.
        std::vector<std::exception_ptr> failures(workers);
        const auto work = [&](std::size_t worker) {
            try {
                for (std::size_t i = next++; i < count; i = next++) {
                    results[i] = checkFile(options.files[i], options.plays, options.seed);
                    progress.advance();
                }
            } catch (...) {
                // An exception that left a thread's function would end the process, so it is kept
                // for the caller. Moving `next` to the end stops the others from taking further
                // files.
                failures[worker] = std::current_exception();
                next = count;
            }
        };
        {
            // The jthreads join when this block ends, so the failures and results are read after
            // every worker has stopped.
            std::vector<std::jthread> workers;
            // Starts at 1 because the calling thread is worker 0; with one worker no thread is
            // started.
            for (std::size_t worker = 1; worker < failures.size(); ++worker) {
                workers.emplace_back(work, worker);
            }
            work(0);
        }
        for (const std::exception_ptr& failure : failures) {
            if (failure) {
                std::rethrow_exception(failure);
            }
        }
    }
    if (options.json) {
        for (const CheckedFile& file : results) {
            out << jsonLine(file) << '\n';
        }
    }
    for (const CheckedFile& file : results) {
        if (!file.error.empty()) {
            err << "tilvard-sada: " << file.error << '\n';
            status.inputOutputFailure = true;
        }
        if (!file.skipped.empty()) {
            err << "tilvard-sada: " << file.skipped << '\n';
        }
        for (const CheckedLayout& layout : file.layouts) {
            // The flags stay set once a layout has raised them.
            status.notClearable = status.notClearable || !layout.figures.clearable;
            status.notStorable = status.notStorable || !layout.figures.mjoRefusal.empty();
        }
    }
    // In JSON each object carries the seed itself.
    if (!options.json) {
        printTable(results, out);
        out << "Seminko: " << options.seed << " (stejne vysledky da --seed " << options.seed
            << ")\n";
    }
    out.flush();
    if (!options.htmlFolder.empty()) {
        try {
            const HtmlOutcome page = writeHtmlPage(
                results, options.htmlFolder, {options.scale, options.seed, options.overwrite});
            if (page == HtmlOutcome::kept) {
                err << "tilvard-sada: Adresar " << options.htmlFolder.string()
                    << ": zprava uz existuje, ponechana (prepise ji --prepsat)\n";
                status.inputOutputFailure = true;
            } else if (page == HtmlOutcome::notAFolder) {
                err << "tilvard-sada: Adresar " << options.htmlFolder.string()
                    << ": v ceste stoji soubor nebo odkaz, ktery neni adresar; zprava nezapsana "
                       "(presunte nebo smazte ho)\n";
                status.inputOutputFailure = true;
            } else {
                err << "Stranka: " << (options.htmlFolder / kHtmlPageName).string() << '\n';
            }
        } catch (const std::runtime_error& failure) {
            err << "tilvard-sada: " << failure.what() << '\n';
            status.inputOutputFailure = true;
        }
    }
    return status.exitStatus();
}

} // namespace tilvard::sada
