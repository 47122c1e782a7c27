// Registers the scenes before play (the title and its settings) and their templates with the world.
#pragma once

void registerFrontContent();
