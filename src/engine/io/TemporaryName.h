#pragma once

#include <string>

// The name of the temporary file a process makes beside `path` on its `attempt`th try
// (createFileBeside): PATH.tmpPID-N. A repair's record finds a killed process's files by it.
std::string temporaryNameFor(const std::string& path, long processId, int attempt);
