#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace corvane {

// Runs the work in a child process for which the folder cannot be written to, and gives what the work returned. Root
// writes past any permission, so for root the folder is mounted read-only in a mount namespace of the child's own.
std::string InReadOnlyFolder(const std::filesystem::path& folder, const std::function<std::string()>& work);

} // namespace corvane
