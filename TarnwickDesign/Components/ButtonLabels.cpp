/*
 * Gathers the shared button titles into one list, built on the first call and kept from then on.
 * It is filled by hand, so a title added to the header must be added here too.
 */
#include "TarnwickDesign/Components/ButtonLabels.h"

namespace tarnwick::ButtonLabels {

const std::vector<LocalizedText>& all()
{
    static const std::vector<LocalizedText> labels { addFriend, allowAccess, back, cancel, change, close,
        confirm, continue_, copy, delete_, done, emergencyExit, enable, endEarly, endSession, find, finish,
        getStarted, gotIt, joinLocker, keepGoing, later, newAppGroup, newSchedule, next, notNow,
        openSystemSettings, register_, remove, retry, save, scan, seeAll, sendLink, setUpLater, setUpNow,
        signIn, signOut, skip, startSession, tryAgain, tryAnotherCode, unlock };
    return labels;
}

} // namespace tarnwick::ButtonLabels
