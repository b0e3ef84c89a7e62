-- wrk script: every request asks for a single byte range and counts answers that are not 206.
local offsets = {"0-", "100-99999", "1048576-", "2000000-2097151", "12345"}
local n = 0
request = function()
  n = n + 1
  return wrk.format("GET", wrk.path, {["Range"] = "bytes=" .. offsets[(n % #offsets) + 1]})
end
local wrong = 0
response = function(status, headers, body)
  if status ~= 206 then wrong = wrong + 1 end
end
done = function(summary, latency, requests)
  io.write(string.format("wrong statuses: %d\n", wrong))
end
