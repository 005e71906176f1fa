#include "drive/Puppet.h"
