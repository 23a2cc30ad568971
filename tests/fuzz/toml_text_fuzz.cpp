/* Any bytes as TOML text straight to the adapter, below the catalogue's own checks: the parser is
 * reached with every shape of document, and must refuse or accept without undefined behaviour. */
#include "toml.h"

#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t * data, size_t size)
{
    std::string text(reinterpret_cast<const char *>(data), size);
    char error[200];
    toml_table_t * root = toml_parse(text.data(), error, sizeof error);
    if(root != nullptr) {
        /* Reading a few common keys walks the handles as the catalogue reader does. */
        for(const char * key : {"s", "a", "name", "version"}) {
            toml_datum_t datum = toml_string_in(root, key);
            if(datum.ok) {
                std::free(datum.u.s);
            }
        }
        toml_free(root);
    }
    return 0;
}
