/*
 * Gives every caller the same process-wide PluginHostContext.
 */
#include "plugin/host/model/plugin_host_context.h"

namespace kvl {

PluginHostContext& pluginHostContext() {
  static PluginHostContext context;
  return context;
}

}  // namespace kvl
