#pragma once
// Whole-file reads and crash-safe whole-file writes. Every file the program
// changes is replaced atomically: the new content goes to a temporary file
// in the same folder, is flushed to disk and then renamed over the old one,
// so an interrupted write leaves either the old file or the new one.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace fileio {

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// Whether a replacement waits until the new content is on the disk before
// it takes the old file's place. kToDisk: the file survives a power loss,
// as the old or the new content. kBySystem: the system writes the content
// when it likes; the replacement is still atomic for the program (a killed
// process leaves the old or the new file), but a power loss may leave
// neither. Meant for working files that start-up deletes anyway, where
// waiting for the disk would only slow every change down.
enum class Flush { kToDisk, kBySystem };

// Replaces `file` with `bytes` atomically. A symbolic link stays a link:
// the file it leads to is the one replaced. The content goes to
// "<replaced>.tmp<pid>-<n>" beside the file replaced (a name no other
// thread or process writing at the same time uses); with kToDisk it is
// synced (see disk_steps.hpp), and the
// rename that puts it in place is synced too (the folder on POSIX, a
// written-through move on Windows). A target another process holds open
// for a moment is waited for a little. On failure the old file (if any) is
// untouched, no temporary file is left behind, and `error` says why. A
// kToDisk replacement that is in place but whose folder could not be synced
// answers true with `error` set.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::error_code& error,
                         Flush flush = Flush::kToDisk);
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Whether `name` (a file name, no folder) is one of the temporary files a
// replacement of `file_name` writes: what a writer killed before its
// rename leaves behind.
bool IsTemporaryFileOf(const std::filesystem::path& name, const std::filesystem::path& file_name);

// A plain copy that replaces the target, itself written atomically.
bool CopyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& target,
                       Flush flush = Flush::kToDisk);

}  // namespace fileio
