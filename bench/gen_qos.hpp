// The QoS tree of the generated large router.
#pragma once

#include <string>

namespace zex::bench {

// The "qos" object at scale k (1, 2, 4, 8): at scale 8 the policy-map and
// class-map lists are full (1,024 each) and so is the class list (each
// policy map's default class and two classes of its own, 3,072), with every
// eighth class handing its traffic to the next policy map.
std::string generate_qos(int k);

}  // namespace zex::bench
