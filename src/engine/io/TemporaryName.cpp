/*
 * Builds temporary names: "out.bin", process 42, attempt 3 gives "out.bin.tmp42-3".
 */
#include "engine/io/TemporaryName.h"

std::string temporaryNameFor(const std::string& path, long processId, int attempt) {
    return path + ".tmp" + std::to_string(processId) + "-" + std::to_string(attempt);
}
