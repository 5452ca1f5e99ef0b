// Builds the whole presentation once per test program, from the generated data of the run folder
// (the working directory becomes the run folder). Returns false when the data is missing.
#pragma once

bool buildPresentationOnce();
