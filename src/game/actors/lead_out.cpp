#include "game/actors/lead_out.h"

namespace qt {

void LeadOut::OnInit() {}

}  // namespace qt
