// Which window each command of the main window opens, and how.
#include "app/window_wiring.h"

#include "admin/frm_company_details.h"
#include "app/estimator.h"

namespace quorva {

void wire_windows(Estimator& estimator) {
    estimator.set_window_opener(Command::OrganisationDetails,
                                {.create = [] { return new Frm_CompanyDetails; }});
}

} // namespace quorva
