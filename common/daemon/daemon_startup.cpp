/*
 * Shared startup path for the daemons. With fewer than six arguments it prints a version banner
 * and returns the standalone exit code. Otherwise it parses the arguments into handle values,
 * wraps the mapping, the two events and the mutex in a shared InheritedChannel, and passes the
 * plugin process handle and that channel to the caller's serve function.
 */
#include "common/daemon/daemon_startup.h"

#include <iostream>

#include "common/daemon/daemon_arguments.h"
#include "common/daemon/daemon_channel.h"
#include "common/daemon/version_banner.h"
#include "common/platform/processor_arch.h"

namespace kvl {

void printDaemonBanner(const char* programPath, const std::string& bitsWord) {
  // A null program path is replaced by an empty string before it is written.
  writeDaemonBanner(std::cout, programPath ? programPath : "", bitsWord, processorArchitectureName());
}

int runDaemon(int argc, char** argv, const std::string& bitsWord, size_t recordSize, const DaemonServe& serve) {
  if (argc < 6) {
    printDaemonBanner(argc > 0 ? argv[0] : "", bitsWord);
    return kDaemonExitStandalone;
  }
  DaemonArguments args;
  // Any parse result other than Ok ends startup before any handle is wrapped.
  if (parseDaemonArguments(argc, argv, args) != DaemonArgumentsResult::Ok) return kDaemonExitBadArgument;

  auto channel = std::make_shared<InheritedChannel>(handleFromValue(args.mapping), handleFromValue(args.requestEvent),
                                                    handleFromValue(args.replyEvent), handleFromValue(args.mutex),
                                                    recordSize);
  serve(handleFromValue(args.pluginProcess), channel);
  // Dropping this reference after serve returns destroys the channel here, unless serve kept its
  // own copy.
  channel.reset();
  return kDaemonExitNormal;
}

}  // namespace kvl
