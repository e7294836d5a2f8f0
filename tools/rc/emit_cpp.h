// The writing half of vexapeg-rc: the C++ source that embeds compiled resources as the
// constant tables of platform/resources.h and registers them when the program starts.
#pragma once

#include "tools/rc/resource_model.h"

#include <string>

// The whole generated file. `scriptName` only appears in its opening comment.
std::string EmitResourceCpp(const CompiledResources& resources, const std::string& scriptName);
