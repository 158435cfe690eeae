#include "practice/section_overviews.h"

namespace practice {

std::span<const SectionOverview> sectionOverviews() { return {}; }

}  // namespace practice
