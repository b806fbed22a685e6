#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// What is fixed for one launch rather than built in: keys, addresses, build switches and the behaviour of stand-ins.
// The package's "settings.json" gives the values, and the command line or a test may override them. Any thread may ask.
namespace corvane::LaunchSettings {

inline constexpr std::string_view FileName = "settings.json";

// Takes in a JSON object of texts, numbers and truth values, keeping what is set already.
void LoadDefaults(const std::filesystem::path& file);
void Set(std::string_view name, std::string_view value);
void Clear();

std::optional<std::string> Find(std::string_view name);
// Throws KeyError if the setting is missing.
std::string Text(std::string_view name);
std::string Text(std::string_view name, std::string_view fallback);

// These throw FormatError for a value of another kind.
bool Switch(std::string_view name, bool fallback);
double Number(std::string_view name, double fallback);

} // namespace corvane::LaunchSettings
