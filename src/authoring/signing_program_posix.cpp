// On Linux osslsigncode signs: it reads the password from the file -readpass names, here its
// standard input, a pipe that holds the password alone.
#include "authoring/signing_program.h"

namespace autorun {

SigningRun RunSigningProgram(const SigningRequest& request, const std::string& password, const std::string& input,
                             const std::string& output) {
    std::vector<std::string> argv = {"osslsigncode", "sign",       "-pkcs12", request.pkcs12,
                                     "-readpass",    "/dev/stdin", "-h",      "sha256"};
    if (request.timestampUrl) argv.insert(argv.end(), {"-ts", *request.timestampUrl});
    argv.insert(argv.end(), {"-in", input, "-out", output});
    return {"osslsigncode", RunExternalTool(argv, {"osslsigncode", "signs autorun.exe"}, password)};
}

}  // namespace autorun
