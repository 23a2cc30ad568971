/* Any configuration with any set of saved option values: either the rewritten file reads back
 * with the new values and every other line byte for byte, or the writer says why it wrote nothing
 * and the file is unchanged.
 *
 * Input: the configuration text, a NUL byte, then the edits: per option in catalogue order one
 * byte (bit 0: "use" changed, bit 1: value changed, bit 2: the new "use", bits 3-7: value length)
 * followed by that many value bytes, mapped to printable ASCII (a dropdown takes the choice its
 * length bits point at), as the editors produce. */
#include "fuzz_support.h"
#include "sorvik/fileio/lb_demo_fileio.h"
#include "sorvik/fileio/lb_demo_fileio_lines.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct expected_option {
    uint8_t use;
    std::string value;
};

std::string read_all(const std::string & path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> lines_of(const std::string & text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while(start < text.size()) {
        const size_t end = text.find('\n', start);
        const size_t stop = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, stop - start));
        start = stop;
    }
    return lines;
}

bool is_saved_key_line(const std::string & line)
{
    std::vector<char> trimmed(line.size() + 1);
    lb_demo_fileio_trim_left(trimmed.data(), line.c_str());
    return lb_demo_fileio_line_has_key(trimmed.data(), "use") ||
           lb_demo_fileio_line_has_key(trimmed.data(), "current_value");
}

/* Applies the edits to the catalogue and returns what every option must read back as. */
std::vector<expected_option> apply_edits(lb_demo_config * config, const uint8_t * edits, size_t size)
{
    std::vector<expected_option> expected;
    size_t at = 0;
    for(lb_demo_bench_info * bench = config->bench_list; bench != nullptr; bench = bench->next) {
        for(lb_demo_option_info * option = bench->options; option != nullptr; option = option->next) {
            const uint8_t edit = at < size ? edits[at++] : 0;
            option->modified = edit & 3u;
            if(option->modified & LB_DEMO_MODIFIED_USE) {
                option->use = (edit >> 2) & 1u;
            }
            if((option->modified & LB_DEMO_MODIFIED_VALUE) && option->type == LB_DEMO_OPTION_TYPE_DROPDOWN) {
                /* A dropdown offers only the choices of its list. */
                size_t choices = 0;
                while(choices < LB_DEMO_MAX_VALUES && option->values_list[choices] != nullptr) {
                    ++choices;
                }
                if(choices > 0) {
                    std::snprintf(option->current_value, sizeof option->current_value, "%s",
                                  option->values_list[(edit >> 3) % choices]);
                }
            }
            else if(option->modified & LB_DEMO_MODIFIED_VALUE) {
                const size_t length = 1 + (edit >> 3);
                std::string value;
                for(size_t i = 0; i < length; ++i) {
                    const uint8_t byte = at < size ? edits[at++] : 'x';
                    value += static_cast<char>(0x20 + byte % 95);
                }
                std::snprintf(option->current_value, sizeof option->current_value, "%s", value.c_str());
            }
            if(option->modified != 0) {
                bench->save_requested = 1;
            }
            expected.push_back({option->use, option->current_value});
        }
    }
    return expected;
}

void check_read_back(const std::string & path, const std::vector<expected_option> & expected)
{
    lb_demo_config again{};
    again.cfgfile_path = path.c_str();
    {
        orvane_fuzz::quiet_stderr quiet;
        if(lb_demo_fileio_read_cfgfile(&again) != 0) {
            std::abort(); /* the rewritten file no longer reads */
        }
    }
    size_t i = 0;
    for(lb_demo_bench_info * bench = again.bench_list; bench != nullptr; bench = bench->next) {
        for(lb_demo_option_info * option = bench->options; option != nullptr; option = option->next, ++i) {
            if(i >= expected.size() || option->use != expected[i].use || expected[i].value != option->current_value) {
                std::abort();
            }
        }
    }
    if(i != expected.size()) {
        std::abort();
    }
    lb_demo_fileio_free_cfgfile(&again);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t * data, size_t size)
{
    static const orvane_fuzz::scratch_file file("config.toml");
    const uint8_t * split = static_cast<const uint8_t *>(std::memchr(data, 0, size));
    const size_t text_size = split != nullptr ? static_cast<size_t>(split - data) : size;
    file.write(data, text_size);
    const std::string before = read_all(file.path());

    lb_demo_config config{};
    config.cfgfile_path = file.path().c_str();
    int read_result;
    {
        orvane_fuzz::quiet_stderr quiet;
        read_result = lb_demo_fileio_read_cfgfile(&config);
    }
    if(read_result != 0) {
        lb_demo_fileio_free_cfgfile(&config);
        return -1; /* not a configuration: nothing for the writer to do */
    }
    const uint8_t * edits = split != nullptr ? split + 1 : data + size;
    const std::vector<expected_option> expected = apply_edits(&config, edits, static_cast<size_t>(data + size - edits));

    std::string messages;
    {
        orvane_fuzz::captured_stderr capture;
        lb_demo_fileio_write_cfgfile(&config);
        messages = capture.text();
    }
    lb_demo_fileio_free_cfgfile(&config);
    const std::string after = read_all(file.path());
    if(!messages.empty()) {
        if(after != before) {
            std::abort(); /* a refused write must leave the file as it was */
        }
        return 0;
    }
    const std::vector<std::string> old_lines = lines_of(before);
    const std::vector<std::string> new_lines = lines_of(after);
    if(old_lines.size() != new_lines.size()) {
        std::abort();
    }
    for(size_t i = 0; i < old_lines.size(); ++i) {
        if(old_lines[i] != new_lines[i] && !(is_saved_key_line(old_lines[i]) && is_saved_key_line(new_lines[i]))) {
            std::abort(); /* only "use" and "current_value" lines may change */
        }
    }
    check_read_back(file.path(), expected);
    return 0;
}
