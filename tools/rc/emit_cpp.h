// The writing half of vexapeg-rc: the C++ source that embeds compiled resources as the
// constant tables of platform/resources.h and registers them when the program starts.
#pragma once

#include "tools/rc/resource_model.h"

#include <string>

// The whole generated file. `scriptName` only appears in its opening comment. With
// `palettePictures`, pictures of at most 256 colours are kept as a palette and a byte per pixel
// and expanded when the program starts (smaller for the browser build's download).
std::string EmitResourceCpp(const CompiledResources& resources, const std::string& scriptName,
                            bool palettePictures = false);
