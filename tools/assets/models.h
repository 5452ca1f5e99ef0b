// The presentation's twelve models, each returned as the ASE text of its file.
#pragma once
#include <string>

namespace assets {

std::string makeTorusModel();
std::string makeGeosphereModel();
std::string makeCylinderModel();
std::string makeSpikeSphereModel();
std::string makeCubeMessModel();
std::string makeCubeHoleModel();
std::string makeCubeLatticeModel();
std::string makeExcessModel();
std::string makeDolvekModel();
std::string makeRobotHandModel();
std::string makeRobotHandGridModel();
std::string makeOctopusModel();

}  // namespace assets
