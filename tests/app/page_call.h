#pragma once
// A call as a page makes it, through dispatch, and its one answer.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/dispatcher.h"

namespace brisel::testing {

inline Reply page_call(App& app, std::string command, Json args, std::string window = "main") {
  std::optional<Reply> reply;
  int answers = 0;
  Call call{.command = std::move(command), .args = std::move(args), .raw = {}, .window = std::move(window),
            .answer = [&](Reply r) {
              ++answers;
              reply = std::move(r);
            }};
  const std::string name = call.command;
  dispatch(app, call);
  EXPECT_EQ(answers, 1) << name;
  return reply ? std::move(*reply) : Reply::error("no answer");
}

}  // namespace brisel::testing
