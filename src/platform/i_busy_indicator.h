#pragma once

#include <cstddef>
#include <string>

namespace vmu {

/// The hourglass pointer and, for long work, a progress indication that keeps the window painted.
class IBusyIndicator {
public:
    virtual ~IBusyIndicator() = default;

    virtual void begin() = 0;
    /// Called now and then during long work; done of total steps.
    virtual void progress(std::size_t done, std::size_t total) = 0;
    virtual void end() = 0;

    /// begin(), naming the work for a progress box to show.
    virtual void beginWork(const std::string& work)
    {
        (void)work;
        begin();
    }
    /// progress(), naming the item the work is at, for a progress box to show.
    virtual void progressAt(std::size_t done, std::size_t total, const std::string& item)
    {
        (void)item;
        progress(done, total);
    }
    /// beginWork() for work the user may stop between its steps: a progress box then offers
    /// a Cancel.
    virtual void beginCancellableWork(const std::string& work) { beginWork(work); }
    /// Whether the user has asked the cancellable work to stop; asked between its steps.
    virtual bool cancelled() { return false; }
};

}  // namespace vmu
