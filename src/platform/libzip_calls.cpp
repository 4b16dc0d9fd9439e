/*
 * Hands out one shared table of libzip function pointers, built in one of two ways chosen by the
 * preprocessor. With VMU_LIBZIP_SONAME defined, Libzip() runs load() once, which opens the shared
 * object and has find() fill the table symbol by symbol; the result is null unless the whole table
 * was filled. Without it, the table holds the addresses of the linked functions and the result is
 * never null. A call added to LibzipCalls has to be added to both variants.
 */
#include "platform/libzip_calls.h"

#ifdef VMU_LIBZIP_SONAME
#include <dlfcn.h>
#endif

namespace vmu {

#ifdef VMU_LIBZIP_SONAME
namespace {

// Every call is looked up by its name; the library stays loaded for the program's life.
template <typename Call>
bool find(void* library, const char* name, Call& call)
{
    // The cast takes its type from the member passed in, while dlsym matches by name alone, so the
    // compiler cannot notice a name paired with the wrong member.
    call = reinterpret_cast<Call>(::dlsym(library, name));
    return call != nullptr;
}

const LibzipCalls* load()
{
    // RTLD_NOW resolves undefined functions here, so an unusable library gives null now instead of
    // failing in the middle of an archive; RTLD_LOCAL keeps its symbols out of later lookups by
    // other libraries.
    void* library = ::dlopen(VMU_LIBZIP_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return nullptr;
    }
    // Static, because the returned pointer outlives this call.
    static LibzipCalls calls;
    // The chain stops at the first missing symbol and leaves the later members null, so a partly
    // filled table must not be returned.
    const bool all =
        find(library, "zip_close", calls.close) &&
        find(library, "zip_compression_method_supported", calls.compression_method_supported) &&
        find(library, "zip_dir_add", calls.dir_add) &&
        find(library, "zip_discard", calls.discard) &&
        find(library, "zip_error_fini", calls.error_fini) &&
        find(library, "zip_error_init", calls.error_init) &&
        find(library, "zip_fclose", calls.fclose) &&
        find(library, "zip_file_add", calls.file_add) &&
        find(library, "zip_file_get_external_attributes", calls.file_get_external_attributes) &&
        find(library, "zip_file_set_dostime", calls.file_set_dostime) &&
        find(library, "zip_file_set_external_attributes", calls.file_set_external_attributes) &&
        find(library, "zip_fopen_index", calls.fopen_index) &&
        find(library, "zip_fread", calls.fread) && find(library, "zip_get_name", calls.get_name) &&
        find(library, "zip_get_num_entries", calls.get_num_entries) &&
        find(library, "zip_open", calls.open) &&
        find(library, "zip_open_from_source", calls.open_from_source) &&
        find(library, "zip_set_file_compression", calls.set_file_compression) &&
        find(library, "zip_source_buffer", calls.source_buffer) &&
        find(library, "zip_source_buffer_create", calls.source_buffer_create) &&
        find(library, "zip_source_close", calls.source_close) &&
        find(library, "zip_source_free", calls.source_free) &&
        find(library, "zip_source_keep", calls.source_keep) &&
        find(library, "zip_source_open", calls.source_open) &&
        find(library, "zip_source_read", calls.source_read) &&
        find(library, "zip_source_stat", calls.source_stat) &&
        find(library, "zip_stat_index", calls.stat_index) &&
        find(library, "zip_stat_init", calls.stat_init);
    return all ? &calls : nullptr;
}

}  // namespace

const LibzipCalls* Libzip()
{
    // Initialised once, even with several threads calling; a failed load is remembered too and not
    // tried again.
    static const LibzipCalls* const calls = load();
    return calls;
}

#else

const LibzipCalls* Libzip()
{
    // Filled by position, so the order must be that of the members in LibzipCalls. Swapping
    // zip_source_free and zip_source_keep, which share a signature, would still compile.
    static const LibzipCalls calls{
        &::zip_close,
        &::zip_compression_method_supported,
        &::zip_dir_add,
        &::zip_discard,
        &::zip_error_fini,
        &::zip_error_init,
        &::zip_fclose,
        &::zip_file_add,
        &::zip_file_get_external_attributes,
        &::zip_file_set_dostime,
        &::zip_file_set_external_attributes,
        &::zip_fopen_index,
        &::zip_fread,
        &::zip_get_name,
        &::zip_get_num_entries,
        &::zip_open,
        &::zip_open_from_source,
        &::zip_set_file_compression,
        &::zip_source_buffer,
        &::zip_source_buffer_create,
        &::zip_source_close,
        &::zip_source_free,
        &::zip_source_keep,
        &::zip_source_open,
        &::zip_source_read,
        &::zip_source_stat,
        &::zip_stat_index,
        &::zip_stat_init,
    };
    return &calls;
}

#endif

}  // namespace vmu
