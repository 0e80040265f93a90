// reader_module.h: the picture reader as a module of its own, loaded at its first use: its file name and its one C entry point.
#pragma once

#include "picture_input.h"
#include "picture_reading.h"

namespace corvane {

// The module's file: beside the program in the build tree, in a directory of its own
// once installed (reader_loader.h finds it).
inline constexpr char kReaderModuleFile[] = "corvane-picture-reader.so";

// The entry point's symbol, with C linkage so that it is found by this name. Its layout
// is that of this build's PictureInput and PictureReading, as Qt's of this build: the
// version in the name changes with either, so that a module of another layout is never
// called.
inline constexpr char kReaderEntryPoint[] = "corvane_read_picture_v1";
// Reads `input` into `reading`; may run on any thread, several at once.
using ReaderEntryPoint = void (*)(const PictureInput *input, PictureReading *reading);

} // namespace corvane
