#pragma once

// The descriptors of the modules of a sample library.

#include <string>
#include <vector>

#include "tools/sample_books.h"
#include "tools/sample_plans.h"

namespace vmu::sample {

/// The one large descriptor, in code page 1251, and the books it lists.
struct LargeDescriptor {
    std::string bytes;
    std::vector<Book> books;
};

/// A module's descriptor listing the given books, in code page 1251.
std::string descriptorOf(const ModulePlan& plan, const std::vector<Book>& books);

/// The large descriptor of plan.descriptorBytes bytes, or of its smallest possible size when
/// that is larger.
LargeDescriptor largeDescriptorOf(const ModulePlan& plan);

}  // namespace vmu::sample
