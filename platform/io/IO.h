#pragma once
// platform/io: files, settings and outside formats.
//
//   DataFolder   the private data folder (--data-dir, $HUEFILL_DATA_DIR, XDG) and safe file names
//   AtomicFile   replace a file atomically: temporary file, fsync, rename, folder fsync
#include "platform/io/AtomicFile.h"
#include "platform/io/DataFolder.h"
