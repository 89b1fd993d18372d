create table hk_commit (a integer);
insert into hk_commit values (1);
kill connection_id();
commit
select 'never' as n;
