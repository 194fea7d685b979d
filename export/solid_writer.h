#pragma once
// 3D model files of the elbow's solid (layout/elbow_solid.h), in mm.
//
// Binary STL: an 80-byte header (never beginning with "solid", which some
// readers take for the text form), the triangle count, then per triangle its
// unit normal, its three vertices (float32, little-endian) and a zero
// attribute.  STL has no bodies: the segments follow one another.
//
// OBJ: a text file, one object per segment ("o I-1"), its "v x y z" lines
// and its "f a b c" lines (indices counted over the whole file, from 1),
// numbers with a point whatever the locale.
#include <optional>
#include <span>
#include <string>

#include "common/atomic_file.h"
#include "layout/elbow_solid.h"

namespace otvod4 {

std::string StlBytes(std::span<const SolidBody> bodies);
std::string ObjText(std::span<const SolidBody> bodies);

// The file written whole or not at all, as the other layout files.
std::optional<FileWriteError> WriteStl(const std::string& path, std::span<const SolidBody> bodies);
std::optional<FileWriteError> WriteObj(const std::string& path, std::span<const SolidBody> bodies);

}  // namespace otvod4
