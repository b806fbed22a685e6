/*
 * Holds two tables for the whole process: the shaders by name, and the keywords by the order in
 * which they were first met. A keyword's place in its table is its bit in each ShaderKeywords, so
 * sets can be compared as plain numbers. A mutex guards the keywords alone.
 */
#include "engine/graphics/shader.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>

namespace corvane {

namespace {

std::map<std::string, Shader, std::less<>>& Shaders() {
    // Made on the first call, so a RegisteredShader in another source file can register during
    // static initialization, whatever the order.
    static std::map<std::string, Shader, std::less<>> shaders;
    return shaders;
}

constexpr size_t MaxKeywords = 64;
std::mutex keywordMutex;

// A deque leaves its strings in place as it grows, so the views that Names hands out stay valid.
std::deque<std::string>& KeywordNames() {
    static std::deque<std::string> names;
    return names;
}

uint64_t BitOf(std::string_view keyword) {
    const std::lock_guard lock(keywordMutex);
    std::deque<std::string>& names = KeywordNames();
    const size_t index = std::ranges::find(names, keyword) - names.begin();
    // Reached only by a 65th name; shifting by 64 would be undefined.
    if (index == MaxKeywords)
        throw RangeError("There are too many shader keywords");
    if (index == names.size())
        names.emplace_back(keyword);
    return uint64_t{1} << index;
}

} // namespace

RegisteredShader::RegisteredShader(Shader shader) {
    const std::string name = shader.Name;
    // Keeps the entry that is there if the name is taken.
    Shaders().emplace(name, std::move(shader));
}

const Shader* Shader::Find(std::string_view name) {
    const auto found = Shaders().find(name);
    return found != Shaders().end() ? &found->second : nullptr;
}

std::vector<const Shader*> Shader::All() {
    std::vector<const Shader*> all;
    for (const auto& [name, shader] : Shaders())
        all.push_back(&shader);
    return all;
}

const Shader& Shader::Default() {
    static const Shader& sprite = *Find(SpriteName);
    return sprite;
}

const ShaderProperty* Shader::FindProperty(PropertyId id) const {
    const auto found = std::ranges::find(Properties, id, &ShaderProperty::Id);
    return found != Properties.end() ? &*found : nullptr;
}

void ShaderKeywords::Set(std::string_view keyword, bool enabled) {
    // Clearing a keyword, or asking for it in Has, also gives a new name its bit.
    _bits = enabled ? _bits | BitOf(keyword) : _bits & ~BitOf(keyword);
}

bool ShaderKeywords::Has(std::string_view keyword) const {
    return (_bits & BitOf(keyword)) != 0;
}

std::vector<std::string_view> ShaderKeywords::Names() const {
    const std::lock_guard lock(keywordMutex);
    std::vector<std::string_view> names;
    for (size_t index = 0; index < KeywordNames().size(); ++index)
        if (_bits >> index & 1)
            names.push_back(KeywordNames()[index]);
    return names;
}

} // namespace corvane
