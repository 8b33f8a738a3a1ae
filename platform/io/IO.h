#pragma once
// platform/io: files, settings and outside formats.
//
//   DataFolder    the private data folder (--data-dir, $HUEFILL_DATA_DIR, XDG) and safe file names
//   ReadFile      a whole regular file into memory, or nothing
//   AtomicFile    replace a file atomically: temporary file, fsync, rename, folder fsync
//   MoveAside     keep a damaged file as <name>.corrupt-<UTC timestamp>
//   Settings      stored integers and texts in SQLite (settings.sqlite), written through
//   Resources     built-in read-only files by relative path, folder listings
//   Image         RGBA8 picture;  ImageCodec  PNG encode, PNG/JPEG decode with size limits
//   Base64        encode and decode
//   Application   version, identifier, URL opener, network reachability
//   DesktopUrlOpener  web and mail addresses opened with xdg-open, without a shell
#include "platform/io/Application.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/Base64.h"
#include "platform/io/DataFolder.h"
#include "platform/io/DesktopUrlOpener.h"
#include "platform/io/Image.h"
#include "platform/io/ImageCodec.h"
#include "platform/io/MoveAside.h"
#include "platform/io/ReadFile.h"
#include "platform/io/Resources.h"
#include "platform/io/Settings.h"
