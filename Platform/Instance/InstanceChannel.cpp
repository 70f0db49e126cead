#include "Platform/Instance/InstanceChannel.h"
