// Writes the example layouts into the directory given as the argument, as manual layout files
// made by the tool's own model, numbering, clearing search and writer.
#include "example_layouts.h"
#include "layoutfile/layout_writer.h"
#include "layoutfile/save_preparation.h"
#include "os/file_io.h"
#include "random/random.h"

#include <exception>
#include <filesystem>
#include <iostream>

// Exits with 2 on a wrong argument count and with 1 at the first layout that fails; layouts
// written before that one stay in the directory.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tilvard_make_examples DIRECTORY\n";
        return 2;
    }
    try {
        const std::filesystem::path directory = argv[1];
        // A fixed seed makes the draws from this generator repeat from run to run.
        tilvard::random::seedRandomWith(1);
        for (const tilvard::examples::ExampleLayout& example :
             tilvard::examples::exampleLayouts()) {
            // A fresh model for each layout, so that no tiles carry over from the one before.
            tilvard::layout::Model model;
            model.createLayers();
            for (const tilvard::examples::ExampleTile& tile : example.tiles) {
                // A null result means the tile was not placed; going on would write a layout with
                // fewer tiles than its definition.
                if (model.addTile(model.layer(tile.layer), tile.x, tile.y) == nullptr) {
                    std::cerr << example.fileName << ": overlapping tile\n";
                    return 1;
                }
            }
            // Must come before formatting, as it readies the model itself; a value returned here
            // is the reason the layout cannot be saved.
            if (const auto refusal = tilvard::layoutfile::prepareForSave(model)) {
                std::cerr << example.fileName << ": " << *refusal << '\n';
                return 1;
            }
            // Reached only once every tile is placed and the preparation has passed, so a refused
            // layout leaves its existing file as it was.
            tilvard::os::replaceFile(directory / example.fileName,
                                     tilvard::layoutfile::formatLayoutFile(model, nullptr));
            std::cout << example.fileName << ": " << example.tiles.size() << " kostek\n";
        }
        return 0;
    } catch (const std::exception& failure) {
        std::cerr << "tilvard_make_examples: " << failure.what() << '\n';
        return 1;
    }
}
