#pragma once

// What the planner of a sample library decides for each module and dictionary.

#include <cstddef>
#include <cstdint>
#include <string>

namespace vmu::sample {

/// Bibles and other books go in the root, commentaries in a folder of their own.
enum class ModuleKind { Bible, Other, Commentary };

/// Everything about a module that must be unique or counted across the tree, decided in
/// order; the rest comes from its own seed when its folder is built.
struct ModulePlan {
    ModuleKind kind = ModuleKind::Other;
    bool reserve = false;
    bool russian = true;
    bool apocrypha = false;
    std::size_t descriptorBytes = 0;  // above 0 for the one large descriptor
    std::string title;
    std::string shortName;
    std::string folder;
    std::string categories;
    std::string language;
    std::uint32_t seed = 0;
};

/// Everything about a dictionary that is decided in order; the rest comes from its own seed.
struct DictionaryPlan {
    bool russian = true;
    std::string title;
    std::string indexPath;
    std::string pagePath;
    std::uint32_t seed = 0;
};

}  // namespace vmu::sample
