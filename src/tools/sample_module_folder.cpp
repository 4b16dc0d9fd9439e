/*
 * Builds one module's folder in memory from its plan: first the books, then the descriptor that
 * lists them, then the pages. The result depends on the plan and the options alone, so folders can
 * be built in any order.
 */
#include "tools/sample_module_folder.h"

#include <string>
#include <utility>
#include <vector>

#include "library/descriptor_reader.h"
#include "platform/path_join.h"
#include "tools/sample_books.h"
#include "tools/sample_descriptor.h"
#include "tools/sample_pages.h"
#include "tools/sample_random.h"
#include "tools/sample_tree_layout.h"

namespace vmu::sample {

FolderJob moduleFolder(const ModulePlan& plan, const SampleLibrary::Options& options)
{
    Random random(plan.seed);
    std::vector<Book> books;
    std::string descriptor;
    if (plan.descriptorBytes > 0) {
        LargeDescriptor large = largeDescriptorOf(plan);
        descriptor = std::move(large.bytes);
        books = std::move(large.books);
    } else {
        // Books are drawn before any page text, so turning bookPages off does not change which
        // books there are.
        books = makeBooks(random, plan.kind, plan.russian, options.booksPerModule);
        descriptor = descriptorOf(plan, books);
    }

    FolderJob job;
    job.folder = plan.folder;
    job.files.reserve(books.size() + 1);
    // A reserve module keeps its usual folder; the descriptor's file name is what marks it.
    job.files.push_back(
        {JoinPath(plan.folder, DescriptorFileName(!plan.reserve)), std::move(descriptor)});
    for (const Book& book : books) {
        // A skipped book gets no page and draws no text.
        if (!book.skipped && options.bookPages) {
            job.files.push_back(
                {JoinPath(plan.folder, book.path), bookPage(random, book, plan.russian)});
        }
    }
    return job;
}

}  // namespace vmu::sample
