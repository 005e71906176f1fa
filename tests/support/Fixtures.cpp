#include "support/Fixtures.h"
