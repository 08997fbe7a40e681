/*
 * Builds the one error a load reports, prefixing the message with the file, object and field that
 * are set.
 */
#include "platform/core/LoadContext.h"

#include <fmt/format.h>

bool LoadContext::Fail(const std::string& message) {
    if (!error.empty()) return false;
    std::string where = file.empty() ? "<data>" : file;
    if (!object.empty()) where += fmt::format(", object '{}'", object);
    if (!field.empty()) where += fmt::format(", field '{}'", field);
    error = fmt::format("{}: {}", where, message);
    return false;
}
