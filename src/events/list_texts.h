#pragma once

// The texts of the list events.

#include <string>

namespace vmu::list_texts {

/// Letters typed into a list that begin none of its entries.
inline std::string NoEntryStartsWith(const std::string& letters)
{
    return "Ни одна запись не начинается с «" + letters + "»";
}

}  // namespace vmu::list_texts
