// places.h - where qrv finds the plug-in and the module's installation
// folder (the one that holds dcl/) when the command line does not say.
#pragma once

#include <filesystem>

namespace qrv::app {

// The folder of the running qrv.
std::filesystem::path program_folder();

// A build tree keeps everything beside qrv; an installation keeps qrv in
// PREFIX/bin, the plug-in in PREFIX/lib/label_qrv and the dialog files in
// PREFIX/share/label_qrv/dcl. Both are found relative to qrv itself, so an
// installed tree can be moved as a whole.
std::filesystem::path default_plugin();
std::filesystem::path default_install_folder();

}  // namespace qrv::app
