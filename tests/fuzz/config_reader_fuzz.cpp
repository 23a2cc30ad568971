/* Any bytes as the configuration file: the reader either loads a catalogue or refuses the file
 * with its message, and frees everything either way. */
#include "fuzz_support.h"
#include "sorvik/fileio/lb_demo_fileio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t * data, size_t size)
{
    static const orvane_fuzz::scratch_file file("config.toml");
    file.write(data, size);
    lb_demo_config config{};
    config.cfgfile_path = file.path().c_str();
    {
        orvane_fuzz::quiet_stderr quiet;
        lb_demo_fileio_read_cfgfile(&config);
    }
    lb_demo_fileio_free_cfgfile(&config);
    return 0;
}
