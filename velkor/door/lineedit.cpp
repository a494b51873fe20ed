#include "velkor/door.h"
