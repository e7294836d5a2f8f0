// The statement parser of vexapeg-rc: reads the token stream of a loaded script into
// menus, dialog templates, bitmaps and icons. VERSIONINFO blocks and user-defined file
// resources (the manifest) are parsed for form and left out, since only Windows uses them.
#pragma once

#include "tools/rc/resource_model.h"
#include "tools/rc/script_source.h"

// The resources of a script that ScriptSource::Load has read. Throws ScriptError at the
// first statement it cannot read, naming the script's file and line.
CompiledResources ParseScript(ScriptSource* source);
