#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Whole-file reads and crash-safe rewrites of the user's files. Files are bytes: nothing here
// interprets line ends or encodings. Failures throw IoError naming the file and the reason.
namespace tilvard::os {

// The file's complete contents.
std::string readFileBytes(const std::filesystem::path& file);

// Whether a plain file (not a directory or other kind of entry) exists at the path, links
// followed.
bool isPlainFile(const std::filesystem::path& path);

// Whether an existing file counts as read-only: its permission bits grant no write to anyone,
// or this process may not write it. The bits are tested on their own because root may write
// anything.
bool isReadOnlyFile(const std::filesystem::path& file);

// Replaces the file's contents with the given bytes so that a failure at any point (disk full,
// the process killed) leaves the old contents byte for byte: the bytes go to a new file in the
// same directory, are flushed to disk and renamed over the target.
// - A symbolic link is written through: its final target is replaced, the link stays a link.
// - An existing target keeps its permission bits (and, where allowed, its owner); a new file
//   gets the usual permissions for a new file (0666 less the umask).
// - A read-only target (see isReadOnlyFile) or one that is not a plain file is refused with
//   IoError and left untouched, just as writing it in place would fail.
void replaceFile(const std::filesystem::path& target, std::string_view bytes);

} // namespace tilvard::os
