#pragma once
// The program that signs autorun.exe on this system, and how it gets the password: never as a
// word of its command line or of its environment.
#include <string>

#include "authoring/authenticode.h"
#include "authoring/external_tool.h"

namespace autorun {

struct SigningRun {
    std::string program;  // its name for messages: "osslsigncode", "signtool"
    ExternalToolRun run;
};

// Runs the signing program on `input` (only read), writing the signed copy `output` (SHA-256,
// time-stamped where the request names a server), with the certificate of the request and its
// `password`. Throws Error when there is no signing program or it cannot be started; a run that
// fails is returned for the caller's message.
SigningRun RunSigningProgram(const SigningRequest& request, const std::string& password, const std::string& input,
                             const std::string& output);

}  // namespace autorun
