#include "TarnwickCore/NetworkMonitor.h"
