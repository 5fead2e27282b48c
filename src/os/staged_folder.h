#pragma once

#include <filesystem>

namespace tilvard::os {

// What became of a folder's target when its staged contents were put in place.
enum class FolderPlacement {
    created,    // nothing (or an empty folder) stood there; the new folder stands now
    replaced,   // an earlier folder stood there and was replaced as a whole
    kept,       // a folder with contents stood there and was left as it was; nothing was placed
    notAFolder, // a file or a link stood there and was left as it was; nothing was placed
};

// A folder written as a whole: its contents go into a fresh hidden folder beside the target
// (".NAME.tilvard-<16 hex digits>.tmp"), which then takes the target's place with one rename,
// so the target holds the old contents or the new ones, never a mixture, and a failure while
// writing leaves the target untouched. The staging folder is removed with everything in it
// when the object goes unless it was placed; only a killed run leaves it behind.
class StagedFolder {
public:
    // Creates the staging folder; throws IoError naming the target and the reason when it
    // cannot be made (the parent folder is created when missing).
    explicit StagedFolder(const std::filesystem::path& target);
    StagedFolder(const StagedFolder&) = delete;
    StagedFolder& operator=(const StagedFolder&) = delete;
    ~StagedFolder();

    // Where the new contents are written.
    const std::filesystem::path& path() const { return staging_; }

    // Puts the staged folder at the target. Where nothing stands, or an empty folder, it takes
    // the place without replacing anything that appears meanwhile. Where a folder with
    // contents stands, it is exchanged for the new one atomically (then removed) when
    // `replace` is set, and kept otherwise. Anything but a folder (a link to one too) is
    // always kept, whatever `replace` says. Throws
    // IoError naming the target and the reason when a rename fails, or when the placed folder
    // lacks entries that were staged (a driver that loses them on rename).
    FolderPlacement placeAt(bool replace);

private:
    FolderPlacement place(bool replace);

    std::filesystem::path target_;
    std::filesystem::path staging_;
    bool placed_ = false;
};

} // namespace tilvard::os
