// file_ops.h - file operations whose POSIX and Windows forms differ.
#pragma once

#include <fcntl.h>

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

}  // namespace qrv::dxf
