// Loads a configuration from arbitrary archive bytes, as the launcher would on a disc whose
// install.jar holds them. Only the launcher's own messages may come out.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "config/config_loader.h"
#include "config/entry_limits.h"
#include "platform/error.h"

namespace {

const std::string& DiscDirectory() {
    static const std::string directory = [] {
        char pattern[] = "/tmp/fuzz-disc-XXXXXX";
        if (mkdtemp(pattern) == nullptr) std::abort();
        return std::string(pattern);
    }();
    return directory;
}

// Loading reads the current directory; the fuzzer's own relative paths (corpus, artifacts)
// need it back afterwards.
class InDirectory {
public:
    explicit InDirectory(const std::string& directory) : previous_(open(".", O_RDONLY | O_DIRECTORY)) {
        if (previous_ < 0 || chdir(directory.c_str()) != 0) std::abort();
    }
    ~InDirectory() {
        if (fchdir(previous_) != 0) std::abort();
        close(previous_);
    }

private:
    int previous_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string jar = DiscDirectory() + "/install.jar";
    {
        std::ofstream out(jar, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const InDirectory inDisc(DiscDirectory());
    for (std::uint16_t language : {9, 17}) {
        autorun::LoaderEnvironment environment{language, language == 17 ? 932u : 1252u, "xdg-open"};
        autorun::LoadedConfig config;
        try {
            autorun::GetConfig(config, environment, nullptr);
            (void)autorun::ConfigText(config, "ActionTotal", environment.codePage);
            (void)config.InstallJar.Extract(autorun::PictureEntryName("main.jpg"), autorun::kPictureLimit);
        } catch (const autorun::Error&) {
        }
    }
    return 0;
}
