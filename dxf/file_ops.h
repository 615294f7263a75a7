// file_ops.h - file operations whose POSIX and Windows forms differ.
#pragma once

#include <fcntl.h>

#include <cstdint>
#include <filesystem>

namespace qrv::dxf {

// open() flags that give a file's bytes exactly as they stand, in a handle
// that no child process inherits. Windows opens files in text mode unless
// told otherwise: it would drop the CR of every CR LF and stop reading at
// the Ctrl-Z that the sentinel of a binary DXF file holds.
#if defined(_WIN32)
inline constexpr int kOpenBytes = O_BINARY | O_NOINHERIT;
#else
inline constexpr int kOpenBytes = O_CLOEXEC;
#endif

// Makes an open descriptor (standard output) pass bytes as they are:
// Windows would turn every LF into CR LF.
void write_bytes_as_they_are(int fd);

// Renames `from` to `to` in one step, replacing `to` when it exists (which
// rename() on Windows refuses to do). Answers 0, or an errno value.
int replace_file(const std::filesystem::path& from, const std::filesystem::path& to);

// Puts the file's bytes and size on the disk before answering, so that a
// power cut after it cannot leave the file empty or cut short. Answers 0,
// or an errno value.
int sync_file(int fd);

// Asks for the given bytes of a file being written to go to the disk now,
// without waiting for them: the sync at the end then finds most of a large
// file written already, where it would otherwise wait for all of it.  A
// hint only; where there is no such call it does nothing.
void start_writeback(int fd, std::uint64_t from, std::uint64_t size);

// Puts the folder's entries on the disk: a name just made, renamed or
// removed in it survives a power cut. Answers 0, or an errno value (a file
// system that cannot sync folders answers 0). Nothing to do on Windows,
// whose rename above writes through.
int sync_folder(const std::filesystem::path& folder);

// Writes the bytes of `from` over `to` in place and syncs them: `to` stays
// the same file, so every other name (hard link) it has shows the new bytes,
// and its owner, permissions and other attributes stay as they were. The
// room is reserved first where the file system allows it, so that a full
// disk is found before `to` is touched.
struct WriteOver {
    int error = 0;                // 0, or an errno value
    bool target_touched = false;  // on error: `to` may hold part of the new bytes
};
WriteOver write_over(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace qrv::dxf
