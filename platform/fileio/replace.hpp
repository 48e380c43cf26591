#pragma once
// The system's half of an atomic replacement, one source file per system:
// the step that puts a finished temporary file in the place of the target.

#include <filesystem>
#include <optional>
#include <system_error>

namespace fileio::detail {

// Moves `from` over `to` in one step. With `durable`, the move itself is on
// the disk when the call returns, not only the file's content. A target
// that another process holds open for a moment (a virus scanner, an
// indexer) is waited for a little before the move gives up. On failure
// `to` is untouched and `from` is still there.
//
// The move done, a durable replacement whose folder cannot be synced
// answers true with `error` set: the new content is in place for every
// reader, only its surviving a power loss is not confirmed.
bool MoveOver(const std::filesystem::path& from, const std::filesystem::path& to, bool durable, std::error_code& error);

// The file a replacement of `file` puts its content in: `file` itself, or,
// when `file` is a symbolic link, the file the chain of links ends at (which
// need not exist yet), so that the link stays a link and its target takes
// the new content. Nothing, with `error` set, when the chain cannot be
// followed (a loop, an unreadable link).
std::optional<std::filesystem::path> ReplacedFile(const std::filesystem::path& file, std::error_code& error);

}  // namespace fileio::detail
