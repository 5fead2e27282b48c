#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

// Whole-file reads and crash-safe rewrites of the user's files. Files are bytes: nothing here
// interprets line ends or encodings. Failures throw IoError naming the file and the reason.
// The system calls go through os::systemCalls() (system_calls.h).
namespace tilvard::os {

// The most bytes a file that the tool reads may hold: far more than any layout or settings
// file the game uses, little enough that reading it costs no noticeable memory or time.
inline constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;
inline constexpr std::string_view kMaxFileBytesText = "16 MiB";

// The file's complete contents. Only a plain file (links followed) is read; opening never
// waits (a FIFO or a device is refused before a byte is read), and a file of more than
// `limit` bytes is refused without being read, so any input costs bounded memory and time.
std::string readFileBytes(const std::filesystem::path& file, std::size_t limit = kMaxFileBytes);

// Whether a plain file (not a directory or other kind of entry) exists at the path, links
// followed.
bool isPlainFile(const std::filesystem::path& path);

// Whether anything (a file, a folder, a link, even a dangling one) stands at the path.
bool pathIsTaken(const std::filesystem::path& path);

// Whether an existing file counts as read-only: its permission bits grant no write to anyone,
// or this process may not write it. The bits are tested on their own because root may write
// anything.
bool isReadOnlyFile(const std::filesystem::path& file);

// The path that a write through the given one reaches: the end of its chain of symbolic
// links (the path itself when it is no link or does not exist).
std::filesystem::path writeTarget(const std::filesystem::path& path);

// Replaces the file's contents with the given bytes so that a failure at any point (disk full,
// a file size limit, the process killed) leaves the old contents byte for byte and no other
// file behind: the bytes go to an unnamed file in the same directory (a short-named one where
// the file system has no unnamed files), are flushed to disk, given a name and renamed over
// the target. The replacement runs under the target's RewriteLock.
// - A symbolic link is written through: its final target is replaced, the link stays a link.
// - An existing target keeps its permission bits, its extended attributes (ACLs included) as
//   far as this process may set them, and, where allowed, its owner; a new file gets the
//   usual permissions for a new file (0666 less the umask). On a file system that cannot
//   store permissions (FAT, exFAT) the new file has what it gives every file, as long as that
//   grants no more than the old file's bits did.
// - Refused with IoError and left untouched: a read-only target (see isReadOnlyFile), one that
//   is not a plain file, and one with several hard links (a rename would split them).
void replaceFile(const std::filesystem::path& target, std::string_view bytes);

// The name, in the target's directory, of the temporary file that a rewrite of the target
// under its lock uses when the file system has no unnamed files, and gives the new contents
// just before the rename: ".tilvard-<16 hex digits>.tmp", the same for every rewrite of the
// target, so that the next one replaces what a killed run left there.
std::string lockedTemporaryName(const std::filesystem::path& target);

// Creates the file with the given bytes unless something (a file, a folder, a link, even a
// dangling one) stands at the path: then nothing is written and the result is false. The new
// file appears complete or not at all, and never replaces anything that appears meanwhile: it
// is written and flushed unnamed (or under a short hidden name) and then linked or renamed
// into place without replacing. So of two runs creating the same file one wins whole and the
// other learns that it exists. Where the file system can neither link nor rename without
// replacing, the name is first claimed with an empty file created exclusively, which a run
// killed at that instant leaves behind. Throws IoError naming the file and the reason.
[[nodiscard]] bool createNewFile(const std::filesystem::path& target, std::string_view bytes);

} // namespace tilvard::os
