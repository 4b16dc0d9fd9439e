#pragma once

#include <zip.h>

namespace vmu {

/// The libzip calls that the zip reader and writer make. Where the build names the library's
/// shared object (VMU_LIBZIP_SONAME), it is loaded at the first call of Libzip() and not
/// before, so that a command that touches no archive (most of them) does not pay for loading
/// libzip and the libraries it needs itself; elsewhere the calls are those linked in.
struct LibzipCalls {
    decltype(&::zip_close) close;
    decltype(&::zip_compression_method_supported) compression_method_supported;
    decltype(&::zip_dir_add) dir_add;
    decltype(&::zip_discard) discard;
    decltype(&::zip_error_fini) error_fini;
    decltype(&::zip_error_init) error_init;
    decltype(&::zip_fclose) fclose;
    decltype(&::zip_file_add) file_add;
    decltype(&::zip_file_get_external_attributes) file_get_external_attributes;
    decltype(&::zip_file_set_dostime) file_set_dostime;
    decltype(&::zip_file_set_external_attributes) file_set_external_attributes;
    decltype(&::zip_fopen_index) fopen_index;
    decltype(&::zip_fread) fread;
    decltype(&::zip_get_name) get_name;
    decltype(&::zip_get_num_entries) get_num_entries;
    decltype(&::zip_open) open;
    decltype(&::zip_open_from_source) open_from_source;
    decltype(&::zip_set_file_compression) set_file_compression;
    decltype(&::zip_source_buffer) source_buffer;
    decltype(&::zip_source_buffer_create) source_buffer_create;
    decltype(&::zip_source_close) source_close;
    decltype(&::zip_source_free) source_free;
    decltype(&::zip_source_keep) source_keep;
    decltype(&::zip_source_open) source_open;
    decltype(&::zip_source_read) source_read;
    decltype(&::zip_source_stat) source_stat;
    decltype(&::zip_stat_index) stat_index;
    decltype(&::zip_stat_init) stat_init;
};

/// libzip's calls, or nothing when the library cannot be loaded (not installed, or without
/// one of them): the archives are then unsupported, as in a build without libzip.
const LibzipCalls* Libzip();

/// The calls of the loaded library, for code that has already seen Libzip() give them.
inline const LibzipCalls& LoadedLibzip()
{
    return *Libzip();
}

}  // namespace vmu
