/*
 * Answers each alert at once with -1, showing nothing.
 */
#include "scenario/UnattendedAlertPresenter.h"

namespace tuckbay {

QCoro::Task<int> UnattendedAlertPresenter::runModal(Alert)
{
    co_return -1;
}

} // namespace tuckbay
