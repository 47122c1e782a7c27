#include "PlayContent.h"

void registerPlayContent() {}
