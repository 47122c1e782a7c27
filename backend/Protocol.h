// The ranking's HTTP+JSON protocol: every request is a POST of a JSON object to one of the paths
// below, carrying the login ticket (all but the login) in the header "Authorization: Ticket <t>".
// An answer is {"data": {...}} or {"error": {"code": 1058, "name": "NameNotAvailable",
// "message": "..."}} with a matching HTTP status. The ranking service answers with handle(); the
// game's backend clients build requests and read answers with the functions below, so both
// ends share one description of every field.
//
//   /login/device                {device_id, device_model, create}   -> {player_id, ticket, newly_created}
//   /login/custom                {custom_id, create}                 -> {player_id, ticket, newly_created}
//   /profile                     {player_id}                         -> {player_id, display_name|null}
//   /display-name                {display_name}                      -> {display_name}
//   /statistics                  {statistics: [{name, value}]}       -> {}
//   /leaderboard                 {statistic, start_position, max_results} -> {entries: [...]}
//   /leaderboard/around-player   {statistic, max_results}            -> {entries: [...]}
// where an entry is {position, player_id, display_name|null, value}.
#pragma once

#include <string>
#include <vector>

#include "backend/Limits.h"
#include "backend/Ranking.h"
#include "backend/RankingStore.h"

namespace ranking::protocol {

struct Reply {
    int status = 200;
    std::string body;
};

// Serves one request. A malformed or refused request changes nothing.
Reply handle(RankingStore& store, const std::string& path, const std::string& ticket,
             const std::string& body);
// The same for a client of the ranking service at `address`: it writes only to the game's
// boards, values the game can reach, and logs in, makes accounts and writes within the limits.
Reply handle(RankingStore& store, ServiceLimits& limits, const std::string& address, const std::string& path,
             const std::string& ticket, const std::string& body);

// Whether a request to this path may write to the store (and so wait for a commit): the logins
// and the two writes. Every other path only reads.
bool changesTheStore(const std::string& path);

// The JSON of an error answer.
std::string errorBody(ErrorCode code, const std::string& message);

// The header that carries the ticket, and the ticket read back from it.
std::string authorizationHeader(const std::string& ticket);
std::string ticketFromHeader(const std::string& header);

// What a client sends.
struct Request {
    std::string path;
    std::string body;
};
Request loginRequest(const std::string& deviceId, const std::string& deviceModel, bool create);
Request customLoginRequest(const std::string& customId, bool create);
Request profileRequest(const std::string& playerId);
Request displayNameRequest(const std::string& name);
Request statisticsRequest(const std::vector<StatisticUpdate>& updates);
Request leaderboardRequest(const std::string& statistic, int startPosition, int maxResults);
Request aroundPlayerRequest(const std::string& statistic, int maxResults);

// What a client reads. An answer that is not the protocol's reads as InvalidRequest.
Result<Session> readLogin(const std::string& body);
Result<Profile> readProfile(const std::string& body);
Result<std::string> readDisplayName(const std::string& body);
Result<Done> readDone(const std::string& body);
Result<std::vector<Entry>> readEntries(const std::string& body);

// The HTTP status that goes with an error code.
int statusOf(ErrorCode code);

}  // namespace ranking::protocol
