// windows_api.h - <windows.h> without its min/max macros and rarely
// used parts, for the few Windows-only files (file operations here, the
// host's platform layer).
#pragma once

#if defined(_WIN32)
#  ifndef NOMINMAX
#    define NOMINMAX
#  endif
#  ifndef WIN32_LEAN_AND_MEAN
#    define WIN32_LEAN_AND_MEAN
#  endif
#  include <windows.h>
#endif
